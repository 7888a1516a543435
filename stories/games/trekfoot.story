# Today's Athletic Shoes: whatever became of the tennis shoes of one's youth.
title: Today's Athletic Shoes
title lines: 2
colors: black on light grey
story colors: light grey on blue
transition: colors, clear, width, bell

# Every group has a screen of its own, the first one too.
ask: Give me three plural animal names...
clear screen: yes
words: animal1 animal2 animal3
ask: Give me three colors...
words: color1 color2 color3
ask: Give me one person's name (male)...
word: person
ask: Give me eleven activities...
words: activity1 activity2 activity3 activity4 activity5 activity6
words: activity7 activity8 activity9 activity10 activity11
ask: Give me 2 numbers (under 500)...
numbers: number1 number2
ask: Give me three substances...
words: substance1 substance2 substance3
ask: "Give me a measurement "
ask: " (volume or weight)..."
word: measure
ask: Give me seven nouns...
words: noun1 noun2 noun3 noun4 noun5 noun6 noun7
unused: noun7
ask: Give me six adjectives...
words: adjective1 adjective2 adjective3 adjective4 adjective5 adjective6

story:
|                            Today's Athletic Shoes                              
|
|
|A lot has changed since I was a {noun1}, but nothing as                    
|much as tennis shoes.                                                           
|
|In the first place, they aren't even tennis shoes any more.                     
|In general, they have become Athletic shoes specifically,                       
|they are now to be called {adjective6} shoes.                                    
|
|We called them tennis shoes, but we wore them for {activity1}, {activity2}{|}, {activity3}, {activity4}, {activity5}, {activity6} and even {activity7}{|} in a pinch.
|
|We never heard of {noun2}-training, let alone, shoes to do it in
|and probably would have considered it {adjective1} if someone had
|mentioned it.
|
|Tennis shoes were {substance1} on the bottom, {substance2} on the top, 
|and {adjective2} all over. They came in {color1}, {color2} and if
|someone wanted to be on the cutting-edge of {noun3}, {color3}.
|
|
|
{press enter}
|
|It is my recollection that tennis shoe styles did not change for {number1}{|}or {number2}years, and when they did it was to introduce low-cut oxfords
|to supplement the orthodox {adjective5} - tops.
|
|Now, as best as I can understand what {person} is trying to tell me,
|the shoes he endorses make it possible for ordinary human beings to
|run like {animal1}, jump like {animal2} and fly like {animal3}.
|
|The soles of modern athletic shoes have a different {noun4} of treads
|for every sport. For some extremely {adjective3} activities, like {activity8}{|}, they have {adjective4} tread variations for the kind of terrain you will
|be traversing. There are different {adjective6} - shoe treads for {activity9}, and
|{""}{activity10}.
|
|These new shoes do have {noun5}, but apparently they are not supposed
|to be tied when the shoes are being used simply to {activity11} in.
|
|Finally, there is the cost. The tennis shoes I used to wear as a {noun1}{|}cost less than half the price of a pair of {substance3} shoes and had
|a wearing - life of at least a couple of school semesters.
|
|A pair now cost more than a {measure} of {noun6}.
